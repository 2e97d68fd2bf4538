#pragma once

namespace trelvik {

// Makes TimeUtility read the device's UTC time from the engine's clock (the
// virtual one in tests and the fast-forwarding runner): the clock of the
// live world (World::Current), or the system clock while no world lives.
// The start-up calls it once, before anything reads the time; the server
// time source is the backend client's and is left alone.
void InstallEngineTimeSources();

// Back to the system clock.
void UninstallEngineTimeSources();

}  // namespace trelvik
