unit GeoBase;
{* The foundation of the GeoKit library: points, units of length, the
   notification type shared by every object, and TGeoObject, the root of
   all drawable objects.
|&W=<p><font color="#C00000"><b>Warning:</b></font> %</p>
   Read this unit first; Shapes.pas and ShapeList.pas build on it.
|<h3>Topics</h3>
|#Geometry
}

interface

uses
  SysUtils, Classes;

type
  TGeoUnits = (guPixels, guMillimetres, guInches);
  {* The units a length can be given in.}

  TGeoColor = Cardinal;
  {* A colour as $00BBGGRR, the layout the screen drivers expect.}

  TGeoNotifyEvent = procedure(Sender: TObject) of object;
  {* The signature of every change notification of the library.}

  TGeoPoint = record
  {* A point of the plane, in drawing units.}
    X: Double;  // horizontal position
    {* Grows to the right.}
    Y: Double;  // vertical position
    {* Grows downwards, as on the screen.}
    Tag: Integer;
    {* Free for the caller's own use.}
  end;
  {* Use MakePoint to fill a point in one call; Distance measures between
     two of them.}

  IGeoVisitor = interface(IUnknown)
  {* Visits the shapes of a drawing one by one; TShapeList.Accept drives it.}
    procedure VisitObject(AObject: TObject);
    {* Called once for every object, in drawing order.}
  end;

  TGeoObject = class
  {* The root of every drawable object. It has a name and tells its owner
     through OnChange when it changed.}
  private
    FName: string;
    FOnChange: TGeoNotifyEvent;
    FUpdating: Integer;
    function GetUpdating: Boolean;
  protected
    FModified: Boolean;
    {* True once the object changed since it was last saved.}
    procedure Changed; virtual;
    {* Fires OnChange unless an update is in progress.}
  public
    constructor Create(const AName: string); virtual;
    {* Creates the object with the given name.}
    procedure BeginUpdate;
    {* Holds change notifications back until the matching EndUpdate.}
    procedure EndUpdate;
    {* Ends an update; the outermost one calls Changed once.}
    property Name: string read FName write FName;
    {* The name shown in object lists.}
    property Updating: Boolean read GetUpdating;
    {* True between BeginUpdate and EndUpdate.}
    property OnChange: TGeoNotifyEvent read FOnChange write FOnChange;
    {* Fired after every change of the object.}
  end;
  {* Derive your own objects from TGeoObject and call Changed from every
     setter that alters what the object shows.}

const
  DefaultPrecision = 6;
  {* Number of decimals used when lengths are written as text.}

var
  GlobalScale: Double;
  {* Drawing units per pixel for the whole program; 1 by default.
  <W Changing it while a drawing is shown distorts the next repaint.>}

threadvar
  LastGeoError: Integer;
  {* Code of the last failed operation of the calling thread; 0 when none.}

function MakePoint(AX, AY: Double): TGeoPoint;
{* Returns the point (AX, AY) with a zero Tag.}

function Distance(const A, B: TGeoPoint): Double;
{* The straight distance between two points.
|<#Geometry>Distance between points}

procedure ResetScale;
{* Sets GlobalScale back to 1.}

implementation

function TGeoObject.GetUpdating: Boolean;
begin
  Result := FUpdating > 0;
end;

procedure TGeoObject.Changed;
begin
  FModified := True;
  if (FUpdating = 0) and Assigned(FOnChange) then
    FOnChange(Self);
end;

constructor TGeoObject.Create(const AName: string);
begin
  inherited Create;
  FName := AName;
end;

procedure TGeoObject.BeginUpdate;
begin
  Inc(FUpdating);
end;

procedure TGeoObject.EndUpdate;
begin
  Dec(FUpdating);
  if FUpdating = 0 then
    Changed;
end;

function MakePoint(AX, AY: Double): TGeoPoint;
begin
  Result.X := AX;
  Result.Y := AY;
  Result.Tag := 0;
end;

function Distance(const A, B: TGeoPoint): Double;
begin
  Result := Sqrt(Sqr(B.X - A.X) + Sqr(B.Y - A.Y));
end;

procedure ResetScale;
begin
  GlobalScale := 1;
end;

initialization
  GlobalScale := 1;
end.
