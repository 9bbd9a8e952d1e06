unit Gears;

interface

type
  // The kinds, as the description file names them.
  TKind = (kSpur, kHelical, kWorm);

  TGear = class
  private
    FTeeth: Integer;
  public
    constructor Create(Teeth: Integer);
    function Ratio(Other: TGear): Double;
    procedure Hidden;
    property Teeth: Integer read FTeeth;
  end;

function Mesh(A, B: TGear): Boolean;

var
  Left, Right: TGear;

implementation

constructor TGear.Create(Teeth: Integer); begin FTeeth := Teeth; end;
function TGear.Ratio(Other: TGear): Double; begin Result := Other.FTeeth / FTeeth; end;
procedure TGear.Hidden; begin end;
function Mesh(A, B: TGear): Boolean; begin Result := A <> B; end;

end.
