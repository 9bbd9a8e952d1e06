{ Shapes: a small library commented the way libraries are.
  Copyright (c) 2027 Nobody. Licensed under the MPL; no warranty. }
unit Shapes;

// Shapes for the drawing surface, described by the comments they already
// have.

interface

uses
  Points;

const
  // The largest number of corners a shape may have.
  MaxCorners = 64;
  MinCorners = 3; // fewer make no shape
  DefaultColor = $FF; //< the colour of a new shape

type
  { TShape }

  /// <summary>The base of every shape.</summary>
  /// <remarks>Shapes are drawn by <see cref="TShape.Draw">Draw</see>.</remarks>
  TShape = class(TObject)
  private
    FCorners: Integer;
  protected
    // Corners counted by the shape.
    function CountCorners: Integer; virtual;
  public
    { @abstract(Draws the shape.)
      Draws it on the canvas at @code(Origin), see @link(TPoint2).
      @param(Scale how much bigger, 1 for none)
      @returns(@true when something was drawn)
      @raises(EInvalidOp when the scale is 0) }
    function Draw(Scale: Double): Boolean;
    procedure Clear; //< Forgets every corner.
    { Old name of Clear. @deprecated Use @link(Clear). }
    procedure Reset;
    { Only for the tests. @exclude }
    procedure Probe;
    property Corners: Integer read FCorners;
    property OnChange: TNotifyEvent read FOnChange write FOnChange;
  end;

  TCircle = class(TShape)
  public
    function Draw(Scale: Double): Boolean;
    { @unorderedList(@item(the centre) @item(the radius)) }
    procedure Fit;
  end;

  { The point of a corner. }
  TCorner = record
    X, Y: Integer; // where it stands
    { How sharp it is.

      ! Sharpness := 0.5; }
    Sharpness: Double;
  end;

  { Colours of the shapes @groupBegin }
  TRed = $0000FF;
  TGreen = $00FF00;
  { @groupEnd }

implementation

function TShape.CountCorners: Integer; begin Result := FCorners; end;
function TShape.Draw(Scale: Double): Boolean; begin Result := Scale <> 0; end;
procedure TShape.Clear; begin FCorners := 0; end;
procedure TShape.Reset; begin Clear; end;
procedure TShape.Probe; begin end;
function TCircle.Draw(Scale: Double): Boolean; begin Result := True; end;
procedure TCircle.Fit; begin end;

end.
