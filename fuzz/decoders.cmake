# The fuzz build's decoders: libjpeg-turbo and mpg123 built static from Debian's source packages
# with the harnesses' instrumentation (tools/source_deps.sh, run once at configure time; later
# runs find its stamps), so that coverage and AddressSanitizer reach inside them. Sources and
# build trees go to $TVL02_SOURCE_CACHE when set, else under the build folder.
set(TVL02_FUZZ_DECODERS_DIR ${CMAKE_BINARY_DIR}/fuzz-decoders)
include(cmake/source_decoders.cmake)
source_decoders(fuzz ${TVL02_FUZZ_DECODERS_DIR} tvl02_fuzz m)
set(TVL02_MP3_DECODER tvl02_fuzz_mpg123)
set(TVL02_JPEG_DECODER tvl02_fuzz_jpeg)
