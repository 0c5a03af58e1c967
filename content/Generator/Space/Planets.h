#pragma once

class cOutput;

/// Each is a model of four layers, with its own ground and air.
void MakeEarthPlanet(const cOutput& output);
void MakeDesertPlanet(const cOutput& output);
void MakeIcePlanet(const cOutput& output);
void MakeVolcanicPlanet(const cOutput& output);
void MakeGasPlanet(const cOutput& output);
void MakeBarrenPlanet(const cOutput& output);

/// The textures that all planets share.
void MakePlanetClouds(const cOutput& output);

void MakeAsteroids(const cOutput& output);
