<p>GeoKit draws simple two-dimensional shapes. Start with the unit
<a href="geobase_pas.htm">GeoBase.pas</a>, which holds the point type and the
root class of every shape, then read <a href="shapes_pas.htm">Shapes.pas</a>.</p>
