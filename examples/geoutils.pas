unit geoutils;
{* Small helpers around GeoBase.pas: conversions between the units of
   length the library knows.}

interface

uses
  GeoBase;

const
  MillimetresPerInch = 25.4;
  {* Exact by definition.}

function ToMillimetres(const AValue: Double; AUnit: TGeoUnits): Double;
{* Converts a length given in AUnit to millimetres; pixels are converted
   through GlobalScale.
|<#Geometry>Converting lengths}

implementation

function ToMillimetres(const AValue: Double; AUnit: TGeoUnits): Double;
begin
  case AUnit of
    guMillimetres: Result := AValue;
    guInches: Result := AValue * MillimetresPerInch;
  else
    Result := AValue * GlobalScale;
  end;
end;

end.
