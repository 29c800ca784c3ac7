# The layers go one way: startup/ <- engine/ <- almacen/ and report/ <- ui/
# and cli/. The engine knows neither the database nor Qt: the storage room
# (almacen/) runs its SQL, and the report opens no database.
# The engine notes diagnostics and never reaches the program's boxes; the
# window models never include Qt. Run with -DFUENTE=<source folder>.
set(faltas "")

function(revisar carpeta patron motivo)
  file(GLOB_RECURSE archivos "${FUENTE}/${carpeta}/*.h" "${FUENTE}/${carpeta}/*.cpp")
  if(ARGC GREATER 3)
    list(FILTER archivos INCLUDE REGEX "${ARGV3}")
  endif()
  foreach(archivo IN LISTS archivos)
    file(STRINGS "${archivo}" lineas REGEX "^[ \t]*#[ \t]*include")
    foreach(linea IN LISTS lineas)
      if(linea MATCHES "${patron}")
        file(RELATIVE_PATH relativo "${FUENTE}" "${archivo}")
        set(faltas "${faltas}\n  ${relativo}: ${linea} (${motivo})" PARENT_SCOPE)
        set(faltas "${faltas}\n  ${relativo}: ${linea} (${motivo})")
      endif()
    endforeach()
  endforeach()
endfunction()

revisar(startup "\"(engine|almacen|report|ui|cli)/" "los cimientos no dependen de nada de encima")
revisar(engine "\"(almacen|report|ui|cli)/" "el motor no depende de las capas de encima")
revisar(engine "startup/mensajes\\.h" "el motor anota diagnósticos, no muestra cajas")
revisar(report "\"(ui|cli)/" "el informe no depende de las ventanas")
revisar(engine "<(SQLiteCpp|sqlite3|Q[A-Za-z]*)[/.>]" "el motor no conoce la base de datos ni Qt")
revisar(report "<(SQLiteCpp|sqlite3)[/.>]" "el informe no abre la base de datos")
revisar(almacen "\"(report|ui|cli)/" "el almacén solo conoce el motor y los cimientos")
revisar(ui/screens "<Q|\"ui/ventanas/" "los modelos de las ventanas no incluyen Qt" "/modelo[^/]*$")
revisar(ui/services "<Q|\"ui/ventanas/" "los servicios de las ventanas no incluyen Qt")

if(NOT faltas STREQUAL "")
  message(FATAL_ERROR "Inclusiones que cruzan las capas:${faltas}")
endif()
message(STATUS "Las capas van en un solo sentido.")
