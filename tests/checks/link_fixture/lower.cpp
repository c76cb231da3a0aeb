// The lower library; with PLANT_UP_CALL it calls up into the upper one.
int Upper();
int Lower() {
#ifdef PLANT_UP_CALL
  return Upper() + 1;
#else
  return 1;
#endif
}
