#pragma once

#include <cstdint>
#include <string_view>

#include "calcul/etendu.h"

struct Vues;

// Where the views sit in the window, the oblique projection that maps a scene
// point to the window, and the scene furniture (axes, captions, frame).

struct Origine {
  std::int32_t x = 0, y = 0, z = 0;
};

// Maps (x, y, z) to the window point (X, Y) and echoes both, with the three
// scroll parameters, into the world's status panels.
void Projection(Vues& m, double x, double y, double z, double& X, double& Y);

// Nearest integer, halves to the even neighbour (saturated to the int range).
int Arrondi(Etendu v);

// True when only the 3D view is shown.
bool VueUnique(const Vues& m);

// Projects (x, y, z) into every shown view (3D, then XY, XZ, YZ) and draws a
// dot at each projected point with the current pen. Returns the last window
// point projected.
void PointerDansLesVues(Vues& m, double x, double y, double z, double& X, double& Y);

// The origins of the shown views, from the window's outer size; erases the
// scene.
void CalculerOrigines(Vues& m);
void DessinerAxes(Vues& m, const Origine& o, std::string_view legende);
void DessinerCroix(Vues& m);
double DegEnRad(double degres);
