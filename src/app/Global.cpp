/*
 * Defines G, the one state object that other sources share.
 */
#include "app/Global.h"

Global G;
