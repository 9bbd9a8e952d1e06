unit Geo.Core;
{* Points, lists and helpers of the Geo library, in Delphi mode. }

{$mode delphi}

interface

uses
  SysUtils;

type
  TCoord = Double;
  {* One coordinate. }

  TPoint2 = record
  {* A point with its own arithmetic. }
  private
    FTag: Integer;
  public
    X, Y: TCoord;
    {* The coordinates. }
    class operator Add(const A, B: TPoint2): TPoint2;
    {* The sum of two points. }
    class operator Equal(const A, B: TPoint2): Boolean;
    {* Whether two points are the same. }
    function Length: TCoord;
    {* The distance to the origin. }
    property Tag: Integer read FTag write FTag;
    {* A number of the caller's. }
  end;

  TPointHelper = record helper for TPoint2
  {* More operations on TPoint2. }
    function Scaled(F: TCoord): TPoint2;
    {* The point scaled by F. }
  end;

  TShape = class abstract(TObject)
  {* The base of every shape. }
  strict private
    FName: string;
  strict protected
    procedure Changed; virtual;
    {* Tells the shape that it changed. }
  public
    type
      TKind = (skPoint, skLine, skArea);
      {* What a shape covers. }
  public
    const
      MaxPoints = 64;
      {* The most points a shape may have. }
    class var
      Count: Integer;
      {* How many shapes exist. }
    class constructor Create;
    {* Sets Count to zero. }
    function Kind: TKind; virtual; abstract;
    {* What the shape covers. }
    property Name: string read FName write FName;
    {* The shape's name. }
  end;

  TCircle = class sealed(TShape)
  {* A circle; no class descends from it. }
  public
    Radius: TCoord;
    {* The radius. }
    function Kind: TShape.TKind; override;
    {* Always skArea. }
  end;

  TList<T> = class(TObject)
  {* A list of items of any type. See TList<T>.Add and Geo.Core.TShape. }
  private
    FItems: array of T;
  public
    function Add(const Item: T): Integer;
    {* Appends the item; returns its index. }
    function First: T; inline;
    {* The first item. }
  end;

  TShapeList = class(TList<TShape>)
  {* A list of shapes. }
  public
    procedure Draw; deprecated 'Use Paint';
    {* Draws every shape. }
  end;

  TShapeEvent = procedure(Shape: TShape) of object;
  {* Called for a shape. }

function MakePoint(X, Y: TCoord): TPoint2; inline;
{* A point from its coordinates. }

implementation

class operator TPoint2.Add(const A, B: TPoint2): TPoint2;
begin
  Result.X := A.X + B.X;
  Result.Y := A.Y + B.Y;
end;

class operator TPoint2.Equal(const A, B: TPoint2): Boolean;
begin
  Result := (A.X = B.X) and (A.Y = B.Y);
end;

function TPoint2.Length: TCoord;
begin
  Result := Sqrt(X * X + Y * Y);
end;

function TPointHelper.Scaled(F: TCoord): TPoint2;
begin
  Result.X := Self.X * F;
  Result.Y := Self.Y * F;
end;

procedure TShape.Changed;
begin
end;

class constructor TShape.Create;
begin
  Count := 0;
end;

function TCircle.Kind: TShape.TKind;
begin
  Result := skArea;
end;

function TList<T>.Add(const Item: T): Integer;
begin
  Result := System.Length(FItems);
  SetLength(FItems, Result + 1);
  FItems[Result] := Item;
end;

function TList<T>.First: T;
begin
  Result := FItems[0];
end;

procedure TShapeList.Draw;
begin
end;

function MakePoint(X, Y: TCoord): TPoint2;
begin
  Result.X := X;
  Result.Y := Y;
end;

end.
