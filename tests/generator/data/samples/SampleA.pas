unit SampleA;
{* The unit SampleA.
|*Demo
A demo of Limit.
! X := Limit;
|*
}

interface

const
  Limit = 10;
  {* The limit of SampleA.}

type
  TThingSampleA = class
  {* A thing.
  |*Demo
  A demo of Limit.
  ! X := Limit;
  |*
  }
  end;

implementation

end.
