#pragma once

#include <cstdint>
#include <string_view>

// Where the views sit in the window, the oblique projection that maps a scene
// point to the window, and the scene furniture (axes, captions, frame).

struct Origine {
  std::int32_t x = 0, y = 0, z = 0;
};

extern Origine origine_3D;
extern Origine origine_XY;
extern Origine origine_XZ;
extern Origine origine_YZ;

// Maps (x, y, z) to the window point (X, Y) and echoes both, with the three
// scroll parameters, into the status bar.
void Projection(double x, double y, double z, double& X, double& Y);

// Nearest integer, halves to the even neighbour (saturated to the int range).
int Arrondi(long double v);

// True when only the 3D view is shown.
bool VueUnique();

// Projects (x, y, z) into every shown view (3D, then XY, XZ, YZ) and draws a
// dot at each projected point with the current pen. Returns the last window
// point projected.
void PointerDansLesVues(double x, double y, double z, double& X, double& Y);

void CalculerOrigines();
void DessinerAxes(const Origine& o, std::string_view legende);
void DessinerCroix();
double DegEnRad(double degres);
