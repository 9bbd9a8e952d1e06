unit Broken;

interface

{* A comment after code: this unit is not documented.}

implementation

end.
