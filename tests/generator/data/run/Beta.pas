unit Beta;
{* The beta unit.}

interface

uses
  Alpha;

type
  TThird = class(TSecond)
  {* The third class.}
  end;

implementation

end.
