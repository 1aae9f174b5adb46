/*
 * Declares the int function whose result main_function adds to the vendor one.
 */
#pragma once
int app_function(int);
