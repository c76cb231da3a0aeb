# The image-bank reader shared by the field's sprite bank and the battle's
# banks, seeded with the sample world's "Tosk.Dat".
ost_add_fuzzer(image_bank_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/image_bank_fuzz.cpp LIBS ost_field)
target_compile_definitions(image_bank_fuzz PRIVATE
  OST_SEED_WORLDS="${CMAKE_SOURCE_DIR}/build-test/world","${CMAKE_SOURCE_DIR}/build/world")
