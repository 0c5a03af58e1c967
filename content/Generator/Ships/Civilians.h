#pragma once

class cOutput;

/// A garden under a dome, pushed by a tug.
void MakeColoniser(const cOutput& output);

/// A train of containers.
void MakeTransport(const cOutput& output);
