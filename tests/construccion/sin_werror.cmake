# A build configured without asking for it (a user's or a packager's
# Release) compiles with the warnings on but never turns them into errors;
# the developers' build (CMAKE_COMPILE_WARNING_AS_ERROR) does.
# Run with -DFUENTE=<source folder> -DCARPETA=<scratch folder>.
foreach(caso IN ITEMS usuario desarrollo)
  set(binario "${CARPETA}/${caso}")
  file(REMOVE_RECURSE "${binario}")
  set(opciones -DCMAKE_BUILD_TYPE=Release -DJUB_BUILD_TESTS=OFF -DJUB_BUILD_BENCH=OFF
               -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
  if(caso STREQUAL "desarrollo")
    list(APPEND opciones -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${FUENTE}" -B "${binario}" ${opciones}
                  RESULT_VARIABLE resultado OUTPUT_QUIET ERROR_VARIABLE errores)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "La configuración (${caso}) ha fallado: ${errores}")
  endif()
  file(READ "${binario}/compile_commands.json" ordenes)
  string(FIND "${ordenes}" "-Werror" posicion)
  string(FIND "${ordenes}" "-Wextra" avisos)
  if(avisos EQUAL -1)
    message(FATAL_ERROR "La compilación (${caso}) no pide los avisos -Wall -Wextra")
  endif()
  if(caso STREQUAL "usuario" AND NOT posicion EQUAL -1)
    message(FATAL_ERROR "Una compilación Release sin más convierte los avisos en errores (-Werror)")
  endif()
  if(caso STREQUAL "desarrollo" AND posicion EQUAL -1)
    message(FATAL_ERROR "La compilación de los desarrolladores no convierte los avisos en errores")
  endif()
  file(REMOVE_RECURSE "${binario}")
endforeach()
