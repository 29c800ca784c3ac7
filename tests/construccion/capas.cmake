# The layers go one way: startup/ <- engine/ <- almacen/ <- report/ <- ui/
# and cli/. The engine knows neither the database nor Qt; the storage room
# (almacen/) runs every SQL statement, and no other folder includes the
# database library; the report opens no database.
# The engine notes diagnostics and never reaches the program's boxes; the
# window models never include Qt; the calculator without windows knows
# nothing of them. Run with -DFUENTE=<source folder> (and
# -DCONSTRUCCION=<build folder> to read how the calculator is linked).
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
revisar(cli "\"ui/" "la calculadora sin ventanas no depende de las ventanas")
revisar(ui/screens "<Q|\"ui/ventanas/" "los modelos de las ventanas no incluyen Qt" "/modelo[^/]*$")
revisar(ui/services "<Q|\"ui/ventanas/" "los servicios de las ventanas no incluyen Qt")

# The calculator without windows links the core and the report's Qt
# painting, never the window models nor the windows: read from the link
# step of the build (-DCONSTRUCCION=<build folder>), Makefiles or Ninja.
if(DEFINED CONSTRUCCION)
  set(enlace "")
  foreach(carpeta cli/CMakeFiles CMakeFiles)
    if(enlace STREQUAL "" AND EXISTS "${CONSTRUCCION}/${carpeta}/jubilometro-cli.dir/link.txt")
      file(READ "${CONSTRUCCION}/${carpeta}/jubilometro-cli.dir/link.txt" enlace)
    endif()
  endforeach()
  if(enlace STREQUAL "" AND EXISTS "${CONSTRUCCION}/build.ninja")
    file(READ "${CONSTRUCCION}/build.ninja" ninja)
    string(REGEX MATCH "\nbuild ([^\n: ]*/)?jubilometro-cli:[^\n]*(\n  [^\n]*)*" enlace "${ninja}")
  endif()
  if(enlace STREQUAL "")
    set(faltas "${faltas}\n  no se encuentra cómo se enlaza jubilometro-cli en ${CONSTRUCCION}")
  else()
    foreach(biblioteca jub_modelos jub_ventanas)
      if(enlace MATCHES "lib${biblioteca}\\.a")
        set(faltas "${faltas}\n  jubilometro-cli enlaza ${biblioteca} (la calculadora sin ventanas no depende de las ventanas)")
      endif()
    endforeach()
  endif()
endif()

# Only the storage room runs SQL: outside almacen/ no file includes the
# database library, names its types or functions, or writes a statement.
function(revisarTexto carpeta patron motivo)
  file(GLOB_RECURSE archivos "${FUENTE}/${carpeta}/*.h" "${FUENTE}/${carpeta}/*.cpp")
  foreach(archivo IN LISTS archivos)
    file(STRINGS "${archivo}" lineas REGEX "${patron}")
    foreach(linea IN LISTS lineas)
      file(RELATIVE_PATH relativo "${FUENTE}" "${archivo}")
      string(STRIP "${linea}" linea)
      set(faltas "${faltas}\n  ${relativo}: ${linea} (${motivo})")
    endforeach()
  endforeach()
  set(faltas "${faltas}" PARENT_SCOPE)
endfunction()

foreach(carpeta startup engine report ui cli)
  revisar(${carpeta} "<(SQLiteCpp/|sqlite3\\.h)" "solo el almacén incluye la biblioteca de la base de datos")
  revisarTexto(${carpeta} "SQLite::|sqlite3_|namespace SQLite|struct sqlite3"
               "solo el almacén conoce los tipos de la base de datos")
  revisarTexto(${carpeta} "\"(SELECT|INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|PRAGMA|ATTACH|BEGIN|COMMIT|ROLLBACK)[ \";]"
               "solo el almacén escribe sentencias SQL")
endforeach()

if(NOT faltas STREQUAL "")
  message(FATAL_ERROR "Inclusiones que cruzan las capas:${faltas}")
endif()
message(STATUS "Las capas van en un solo sentido.")
