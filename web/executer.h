#pragma once

// The page's two ways into the script language: vorlane_run (what the runner
// prints, on a show thrown away after) and the page's own run (the show it
// leaves goes on live in the page), both through ExecuterLeScript.
#include <cstddef>
#include <string>

#include "script/execution.h"

// A copy of texte the caller frees with free(), NUL-terminated; its size in
// *taille. Null (and 0) when memory ran out.
char* CopieEnC(const std::string& texte, std::size_t* taille);
