/*
 * Declares the int function that supplies the first addend in main_function.
 */
#pragma once
int vendor_function(int);
