# Tests of the application and its screens.
