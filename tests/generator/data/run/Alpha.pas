unit Alpha;
{* The alpha unit: the first classes.}

interface

const
  MaxCount = 10;
  {* The largest count.}

type
  TFirst = class
  {* The first class.}
  public
    procedure Run;
    {* Runs the first class.}
  end;

  TSecond = class(TFirst)
  {* The second class.}
  public
    property Size: Integer read FSize;
    {* The size.}
  end;

implementation

end.
