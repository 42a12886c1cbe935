# The Debian packages that building the two programs needs (a compiler, CMake and Qt), sourced by
# the scripts that build them.
program_packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n)
