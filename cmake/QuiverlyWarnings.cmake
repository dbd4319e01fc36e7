# Per-target settings: warnings on, and the optional sanitizer build.
function(quiverly_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUIVERLY_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
