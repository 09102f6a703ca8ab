#include <cstdio>
#include "app/version.h"
int main() { std::printf("q4play %s\n", app::kVersionText); return 0; }
