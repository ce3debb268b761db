// The online services of the map page. Change an address here to use
// another provider that answers in the same way; an empty address turns that
// service off (the page says so when it is needed). A new address's origin
// goes into the Content-Security-Policy of Norvel.htm as well (tiles in
// img-src, the other two in connect-src), or the page refuses it.
//   tessere:      map tiles, {z}/{x}/{y} as in every tile server
//   geocodifica:  address search, {q} the address; answers a JSON list whose
//                 first element has "lat" and "lon" (Nominatim's answer)
//   altitudine:   elevation of a point, {lat} and {lon}; answers JSON
//                 {"results": [{"elevation": metres}]} (Open-Elevation's answer)
var NorvelServizi = {
  tessere: "https://tile.openstreetmap.org/{z}/{x}/{y}.png",
  attribuzione: "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a>",
  geocodifica: "https://nominatim.openstreetmap.org/search?format=json&limit=1&q={q}",
  altitudine: "https://api.open-elevation.com/api/v1/lookup?locations={lat},{lon}"
};
