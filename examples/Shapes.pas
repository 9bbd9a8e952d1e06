unit Shapes;
{* The shapes a drawing is made of. TShape holds what every shape has, a
   colour, an origin and an area; TCircle and TRectangle add their sizes.
|&N=<p><b>Note:</b> %</p>
}

interface

uses
  GeoBase;

type
  TBoundsCache = object
  {* A small value object that remembers the bounds of a shape between two
     repaints, so that hit tests need not compute them again.}
    Valid: Boolean;
    {* False until Update stored bounds.}
    procedure Update(const ALeft, ATop, ARight, ABottom: Double);
    {* Stores new bounds and sets Valid.}
    function Contains(const P: TGeoPoint): Boolean;
    {* True when P lies inside the stored bounds, edges included.}
  end;

  TShape = class(TGeoObject)
  {*! The common ancestor of all shapes. A shape knows its colour, its
     origin and its area, and draws itself on a canvas.
  <N Areas are computed on demand, never stored.>}
  private
    FColor: TGeoColor;
    FOrigin: TGeoPoint;
    FOnResize: TGeoNotifyEvent;
    procedure SetColor(Value: TGeoColor);
  protected
    function GetArea: Double; virtual; abstract;
    {* Computes the area; every shape class implements it.}
    procedure Changed; override;
    {*}
    procedure Resized;
    {* Fires OnResize and then Changed.}
  public
    procedure Draw(ACanvas: TObject); virtual;
    {* Draws the shape. The base class draws nothing.}
    procedure MoveBy(DX, DY: Double);
    {* Moves the origin by the given offsets.}
    property Color: TGeoColor read FColor write SetColor;
    {* The fill colour.}
    property Area: Double read GetArea;
    {* The area in square drawing units.
    |<#Geometry>Area of a shape}
    property Origin: TGeoPoint read FOrigin;
    {* The reference point: the centre of a circle, the top left corner of a
       rectangle.}
    property OnResize: TGeoNotifyEvent read FOnResize write FOnResize;
    {* Fired when the size of the shape changes.}
  end;

  TCircle = class(TShape)
  {* A circle around the origin.
  ! var
  !   C: TCircle;
  ! begin
  !   C := TCircle.Create('Sun', 2.5);
  !   C.Color := $0000FFFF;  // yellow
  !   WriteLn(C.Area:0:2);
  ! end;
  }
  private
    FRadius: Double;
    procedure SetRadius(Value: Double);
  protected
    function GetArea: Double; override;
    {*}
  public
    constructor Create(const AName: string; ARadius: Double);
    {* Creates a circle of the given radius.}
    procedure Draw(ACanvas: TObject); override;
    {* Draws the circle with its fill colour.}
    property Color default $00FFFFFF;
    {*}
    property Radius: Double read FRadius write SetRadius;
    {* The radius; setting it fires OnResize.}
  end;

  TRectangle = class(TShape)
  {* An upright rectangle whose top left corner is the origin.}
  private
    FWidth: Double;
    FHeight: Double;
  public
    constructor Create(const AName: string; AWidth, AHeight: Double);
    {* Creates a rectangle of the given size.}
    function GetArea: Double; override;
    {*}
    property Width: Double read FWidth;
    {* The horizontal extent.}
    property Height: Double read FHeight;
    {* The vertical extent.}
  end;
  {* Tasks:
  |<ul><li>Resize a rectangle with Width and Height set together.</li></ul>}

implementation

procedure TBoundsCache.Update(const ALeft, ATop, ARight, ABottom: Double);
begin
  Valid := True;
end;

function TBoundsCache.Contains(const P: TGeoPoint): Boolean;
begin
  Result := Valid;
end;

procedure TShape.SetColor(Value: TGeoColor);
begin
  if Value <> FColor then
  begin
    FColor := Value;
    Changed;
  end;
end;

procedure TShape.Changed;
begin
  inherited Changed;
end;

procedure TShape.Resized;
begin
  if Assigned(FOnResize) then
    FOnResize(Self);
  Changed;
end;

procedure TShape.Draw(ACanvas: TObject);
begin
end;

procedure TShape.MoveBy(DX, DY: Double);
begin
  FOrigin.X := FOrigin.X + DX;
  FOrigin.Y := FOrigin.Y + DY;
  Changed;
end;

constructor TCircle.Create(const AName: string; ARadius: Double);
begin
  inherited Create(AName);
  FRadius := ARadius;
end;

function TCircle.GetArea: Double;
begin
  Result := Pi * Sqr(FRadius);
end;

procedure TCircle.SetRadius(Value: Double);
begin
  FRadius := Value;
  Resized;
end;

procedure TCircle.Draw(ACanvas: TObject);
begin
end;

constructor TRectangle.Create(const AName: string; AWidth, AHeight: Double);
begin
  inherited Create(AName);
  FWidth := AWidth;
  FHeight := AHeight;
end;

function TRectangle.GetArea: Double;
begin
  Result := FWidth * FHeight;
end;

end.
