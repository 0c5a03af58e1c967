#pragma once

class cOutput;

// The tracks in Music/. All are in D minor or its relative major, so that any one can fade into any other.

void MakeStartMusic(const cOutput& output);
void MakePeaceMusic(const cOutput& output);
void MakeAlertMusic(const cOutput& output);
void MakeDefeatMusic(const cOutput& output);

/// One piece in three strengths.
void MakeBattleMusic(const cOutput& output);
