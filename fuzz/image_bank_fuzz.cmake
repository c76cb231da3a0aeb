# The image-bank reader shared by the field's sprite bank and the battle's banks.
ost_add_fuzzer(image_bank_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/image_bank_fuzz.cpp LIBS ost_field)
