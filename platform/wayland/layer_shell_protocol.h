#pragma once
// The layer shell's generated client code, for C++: the protocol names an argument of
// get_layer_surface `namespace`, a keyword of C++, which is renamed while the header is read.

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
