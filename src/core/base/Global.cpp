/*
 * Defines the shared state object, built from the struct's default values.
 */
#include "core/base/Global.h"

Global G;
