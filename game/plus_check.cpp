#include "game/rules.h"

// Placeholder until the Plus line table lands: credits nothing.
void PlusCheck() {}
