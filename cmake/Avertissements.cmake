# Warnings every target of the project gets.
add_library(korvane_avertissements INTERFACE)
target_compile_options(korvane_avertissements INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
