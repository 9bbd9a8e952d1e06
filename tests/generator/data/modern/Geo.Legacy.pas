unit Geo.Legacy deprecated 'Use Geo.Core';
{* Older parts of the Geo library, kept for old programs. The file starts
   with a byte-order mark. }

{$mode objfpc}

interface

uses
  Classes, Geo.Core;

type
  TOldShape = class({$IFDEF GEO_PERSISTENT}TPersistent{$ELSE}TObject{$ENDIF})
  {* A shape of the first version. }
  public
    procedure Paint; virtual;
    {* Paints the shape. }
  end deprecated 'Use TShape';

{$IFDEF GEO_WIDE}
  TOldLabel = class(TOldShape)
{$ELSE}
  TOldLabel = class(TOldShape)
{$ENDIF}
  {* A shape with a text. }
    Caption: string;
    {* The text. }
  end;

{$IFDEF WINDOWS}
procedure PaintOnWindows;
{* Paints with the old Windows canvas. }
{$ELSE}
procedure PaintElsewhere;
{* Paints where there is no Windows canvas. }
{$ENDIF}

const
  OldVersion = 1 platform;
  {* The version of these parts. }

implementation

procedure TOldShape.Paint;
begin
end;

end.
