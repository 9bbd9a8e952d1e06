unit Points;
{* Points, still written with the classic comments: they keep their markup.
!  P := Point2(1, 2); }

interface

type
  TPoint2 = record
  {* A point of the plane. }
    X, Y: Double;
  end;

{** pasdoc's before-comment: the point of two numbers. }
function Point2(X, Y: Double): TPoint2;

implementation

function Point2(X, Y: Double): TPoint2; begin Result.X := X; Result.Y := Y; end;

end.
