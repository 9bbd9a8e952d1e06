unit ShapeList;
{* Keeps the shapes of a drawing in drawing order and owns them.
|*Building a drawing
This sample fills a list with two shapes and draws them; the list frees
the shapes with itself.
! var
!   List: TShapeList;
! begin
!   List := TShapeList.Create('Sketch');
!   List.Add(TCircle.Create('Sun', 3));
!   List.Add(TRectangle.Create('House', 4, 3));
!   List.DrawAll(nil);
!   List.Free;
! end;
|*
   The sample above is the shortest complete program that shows a drawing.
}

interface

uses
  GeoBase, Shapes;

type
  TShapeList = class;

  TShapeEvent = procedure(Sender: TShapeList; AShape: TShape) of object;
  {* Tells which shape a list event is about.}

  TShapeList = class(TGeoObject)
  {* An ordered list of shapes. The first shape is drawn first, so later
     shapes cover earlier ones.}
  private
    FItems: array of TShape;
    FOnItemAdded: TShapeEvent;
    function GetCount: Integer;
    function GetItem(Index: Integer): TShape;
  public
    destructor Destroy; override;
    {* Frees the list and every shape in it.}
    function Add(AShape: TShape): Integer;
    {* Appends the shape and returns its index. The list owns the shape
       from now on.}
    procedure DrawAll(ACanvas: TObject);
    {* Draws every shape, first to last.}
    procedure Accept(const AVisitor: IGeoVisitor);
    {* Lets the visitor see every shape in drawing order.}
    property Count: Integer read GetCount;
    {* Number of shapes in the list.}
    property Items[Index: Integer]: TShape read GetItem; default;
    {* The shapes by position, from 0 to Count - 1.}
    property OnItemAdded: TShapeEvent read FOnItemAdded write FOnItemAdded;
    {* Fired after Add stored a new shape.}
  end;

implementation

destructor TShapeList.Destroy;
var
  I: Integer;
begin
  for I := 0 to High(FItems) do
    FItems[I].Free;
  inherited Destroy;
end;

function TShapeList.GetCount: Integer;
begin
  Result := Length(FItems);
end;

function TShapeList.GetItem(Index: Integer): TShape;
begin
  Result := FItems[Index];
end;

function TShapeList.Add(AShape: TShape): Integer;
begin
  Result := Length(FItems);
  SetLength(FItems, Result + 1);
  FItems[Result] := AShape;
  if Assigned(FOnItemAdded) then
    FOnItemAdded(Self, AShape);
  Changed;
end;

procedure TShapeList.DrawAll(ACanvas: TObject);
var
  I: Integer;
begin
  for I := 0 to High(FItems) do
    FItems[I].Draw(ACanvas);
end;

procedure TShapeList.Accept(const AVisitor: IGeoVisitor);
var
  I: Integer;
begin
  for I := 0 to High(FItems) do
    AVisitor.VisitObject(FItems[I]);
end;

end.
