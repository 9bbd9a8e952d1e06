unit SampleC;
{* The unit SampleC.
|*Demo
A demo of Limit.
! X := Limit;
|*
}

interface

const
  Limit = 10;
  {* The limit of SampleC.}

type
  TThingSampleC = class
  {* A thing.
  |*Demo
  A demo of Limit.
  ! X := Limit;
  |*
  }
  end;

implementation

end.
