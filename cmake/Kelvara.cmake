# Helpers shared by the plug-in, the host and the tests.

# kv_gen_definition(BUILD OUT) sets OUT to the KV_HOST_GEN value of a build name.
function(kv_gen_definition build out)
  set(${out} "KV_HOST_GEN=KV_GEN_${build}" PARENT_SCOPE)
endfunction()
