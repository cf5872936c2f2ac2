#!/usr/bin/python3
"""Reads a point file back with readers of its own and prints one line per
point: NAME NORTHING EASTING (metres, 4 decimals).
  read_network_points.py PATH [ZONE]
CSV (PNEZD) through the csv module, LandXML's CgPoint through ElementTree;
GeoJSON and KML give latitudes and longitudes, which pyproj takes back to
the grid of WGS 84 / UTM zone ZONE (north) through PROJ's cs2cs."""
import csv
import json
import subprocess
import sys
import xml.etree.ElementTree as ET


def to_grid(zone, places):
    """places: (name, lon, lat); returns (name, northing, easting)."""
    text = "".join("%.15f %.15f\n" % (lat, lon) for _, lon, lat in places)
    out = subprocess.run(["cs2cs", "-f", "%.6f", "EPSG:4326", "EPSG:326%02d" % int(zone)], input=text,
                         capture_output=True, text=True, check=True).stdout.split("\n")
    rows = []
    for (name, _, _), line in zip(places, out):
        e, n = map(float, line.split()[:2])
        rows.append((name, n, e))
    return rows


def main(path, zone=None):
    rows = []
    if path.endswith(".csv"):
        with open(path, newline="", encoding="utf-8") as f:
            for r in csv.reader(f):
                rows.append((r[4], float(r[1]), float(r[2])))
    elif path.endswith(".xml"):
        ns = {"l": "http://www.landxml.org/schema/LandXML-1.2"}
        for p in ET.parse(path).getroot().iterfind(".//l:CgPoint", ns):
            n, e = p.text.split()[:2]
            rows.append((p.get("name"), float(n), float(e)))
    elif path.endswith(".geojson"):
        places = []
        for f in json.load(open(path, encoding="utf-8"))["features"]:
            if f["geometry"]["type"] != "Point":
                continue
            lon, lat = f["geometry"]["coordinates"][:2]
            places.append((f["properties"]["name"], lon, lat))
        rows = to_grid(zone, places)
    elif path.endswith(".kml"):
        places = []
        ns = {"k": "http://www.opengis.net/kml/2.2"}
        for p in ET.parse(path).getroot().iterfind(".//k:Placemark", ns):
            point = p.find("k:Point/k:coordinates", ns)
            if point is None:
                continue
            lon, lat = map(float, point.text.strip().split(",")[:2])
            places.append((p.find("k:name", ns).text, lon, lat))
        rows = to_grid(zone, places)
    for name, n, e in rows:
        print("%s %.4f %.4f" % (name, n, e))


if __name__ == "__main__":
    main(*sys.argv[1:])
