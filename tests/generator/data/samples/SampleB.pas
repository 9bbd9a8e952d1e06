unit SampleB;
{* The unit SampleB.
|*Demo
Another demo of Limit.
! X := Limit;
|*
}

interface

const
  Limit = 10;
  {* The limit of SampleB.}

type
  TThingSampleB = class
  {* A thing.
  |*Demo
  Another demo of Limit.
  ! X := Limit;
  |*
  }
  end;

implementation

end.
