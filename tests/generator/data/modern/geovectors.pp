unit GeoVectors;
{* Vectors of the Geo library, in objfpc mode, with the declarations of an
   include file. Uses Geo.Core. }

{$mode objfpc}{$H+}
{$modeswitch advancedrecords}

interface

uses
  {$IFDEF UNIX}BaseUnix,{$ENDIF} Geo.Core;

type
  generic TVector<T> = class
  {* A growing array of T. }
  strict private
    FCount: Integer;
  public
    procedure Push(const Item: T);
    {* Appends the item. }
    property Count: Integer read FCount;
    {* The number of items. }
  end;

  TPointVector = class(specialize TVector<TPoint2>)
  {* A vector of points. }
  end;

  TVec3 = record
  {* A vector in space. }
    X, Y, Z: Double;
    {* Its coordinates. }
  end;

  TAngleUnit = (auDegrees, auRadians) platform;
  {* How angles are measured. }

const
  DefaultUnit = {$IFDEF GEO_RADIANS}auRadians{$ELSE}auDegrees{$ENDIF};
  {* The unit of angles unless one is given. }

resourcestring
  SEmptyVector = 'The vector holds no items';
  {* The message when a vector is empty. }

{$I geovectors.inc}

operator + (const A, B: TVec3): TVec3;
{* The sum of two vectors. }

operator := (const P: TPoint2): TVec3;
{* A vector in the plane of a point. }

function Dot(const A, B: TVec3): Double; inline;
{* The dot product. }

implementation

procedure TVector.Push(const Item: T);
begin
  Inc(FCount);
end;

operator + (const A, B: TVec3): TVec3;
begin
  Result.X := A.X + B.X;
  Result.Y := A.Y + B.Y;
  Result.Z := A.Z + B.Z;
end;

operator := (const P: TPoint2): TVec3;
begin
  Result.X := P.X;
  Result.Y := P.Y;
  Result.Z := 0;
end;

function Dot(const A, B: TVec3): Double;
begin
  Result := A.X * B.X + A.Y * B.Y + A.Z * B.Z;
end;

function Cross(const A, B: TVec3): TVec3;
begin
  Result.X := A.Y * B.Z - A.Z * B.Y;
  Result.Y := A.Z * B.X - A.X * B.Z;
  Result.Z := A.X * B.Y - A.Y * B.X;
end;

end.
