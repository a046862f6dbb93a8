# cmake -DPO=<lang>.po -DPOT=zemo.pot -DMO=zemo.mo -P CheckCatalogue.cmake
# Fails when the catalogue lacks a text of the template, or holds a fuzzy or
# untranslated entry, or does not pass msgfmt's checks; else compiles it.
get_filename_component(lang ${PO} NAME_WE)
find_program(MSGCMP msgcmp REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)

# msgfmt counts the fuzzy and untranslated entries; msgattrib names them.
execute_process(COMMAND ${MSGFMT} --statistics -o /dev/null ${PO}
  ERROR_VARIABLE counts RESULT_VARIABLE failed)
if(NOT failed EQUAL 0)
  message(FATAL_ERROR "${PO}: cannot be read:\n${counts}")
endif()
if(counts MATCHES "fuzzy|untranslated")
  execute_process(COMMAND ${MSGATTRIB} --only-fuzzy --no-obsolete ${PO} OUTPUT_VARIABLE fuzzy)
  execute_process(COMMAND ${MSGATTRIB} --untranslated --no-obsolete ${PO} OUTPUT_VARIABLE empty)
  message(FATAL_ERROR "${PO}: ${counts}fuzzy:\n${fuzzy}\nuntranslated:\n${empty}")
endif()
execute_process(COMMAND ${MSGCMP} --use-untranslated ${PO} ${POT}
  RESULT_VARIABLE missing ERROR_VARIABLE why)
if(NOT missing EQUAL 0)
  message(FATAL_ERROR "${PO}: texts of the game missing from the catalogue:\n${why}")
endif()
get_filename_component(dir ${MO} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MSGFMT} --check -o ${MO} ${PO} RESULT_VARIABLE bad ERROR_VARIABLE why)
if(NOT bad EQUAL 0)
  message(FATAL_ERROR "${PO}: msgfmt --check refuses it:\n${why}")
endif()
