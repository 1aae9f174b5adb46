#pragma once
int before_pragma(int);
#pragma system_header
int after_pragma(int);
#include "library.h"
