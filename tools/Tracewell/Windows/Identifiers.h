#pragma once

#include "COMMON/Expression/ScriptDebugBlock.h"

/// The debugger's windows and commands. The gaps from 107 to 114 are the game's messages.
enum eIdentifier
{
    ID_OUTER_SPLITTER = 100,
    ID_FRAME = 101,
    ID_TREE_PANE = 102,
    ID_VARIABLE_PANE = 103,
    ID_OVERVIEW_PANE = 104,
    ID_INNER_SPLITTER = 106,

    ID_RESET = SCRIPT_DEBUG_ALL_ENDED,
    ID_CONTINUE = 115,
    ID_START_GAME = 116,
    ID_SORT_VARIABLES = 117,
    ID_SEARCH = 118,
    ID_SPARE_TOOL = 119,
    ID_INVENTION_TREE = 1000,

    ID_LABEL = 10000,
    ID_GAME_PATH = 10001,
    ID_VARIABLE_GRID = 10002,
    ID_SEARCH_TEXT = 10003,
    ID_ELEMENT_TREE = 10004,
    ID_NOTEBOOK = 10005,
    ID_DATA = 10006,
    ID_PATH = 10007,
    ID_LIFE_TIME = 10008,
    ID_NOT_DELETED = 10009,
    ID_BREAKPOINT = 10010,
    ID_ELEMENT_GRID = 10011,
    ID_ABOUT = 10014,
    ID_QUIT = 10015
};
