cmake_policy(VERSION 3.25)
# png_size(<file> <width-var> <height-var>): the picture's size from its IHDR chunk; 0 × 0 when the file is
# not a PNG.
function(png_size file width_var height_var)
  file(READ "${file}" header LIMIT 24 HEX)
  set(width 0)
  set(height 0)
  if(header MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)")
    math(EXPR width "0x${CMAKE_MATCH_1}")
    math(EXPR height "0x${CMAKE_MATCH_2}")
  endif()
  set(${width_var} ${width} PARENT_SCOPE)
  set(${height_var} ${height} PARENT_SCOPE)
endfunction()
