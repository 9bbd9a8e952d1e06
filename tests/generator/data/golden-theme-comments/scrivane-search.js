// The search index of this help, read by scrivane.js.
scrivaneSearchIndex("0Clear\n1orners\n2untCorners\n1reate\n0DefaultColor\n1raw\n0Fit\n0Gears\n0Left\n0MaxCorners\n1esh\n1inCorners\n0OnChange\n0Point2\n5s\n0Ratio\n1eset\n1ight\n0Shapes\n3rpness\n0TCircle\n2orner\n1Gear\n2reen\n1Kind\n1Point2\n1Red\n1Shape\n1eeth\n0X\n0Y",
"u7tOfAv8vHcMm3mFySuErPdTdUfDuIk9kBk4rLdTdUdJtQtNcReCm2m5m0mGy1cKm5m6");
