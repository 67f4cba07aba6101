# Brings every po/<language>.po up to date with the texts in the code, in place: new texts
# arrive empty, changed ones marked fuzzy. Run by scripts/update-translations.sh.
#
#   cmake -P po/update_catalogues.cmake
include(${CMAKE_CURRENT_LIST_DIR}/catalogues.cmake)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
string(RANDOM LENGTH 8 tag)
if(DEFINED ENV{TMPDIR})
  set(pot $ENV{TMPDIR}/pelko-${tag}.pot)
else()
  set(pot /tmp/pelko-${tag}.pot)
endif()
pelko_extract_texts(${source_dir} ${pot})
foreach(language IN LISTS PELKO_TRANSLATIONS)
  execute_process(
    COMMAND ${PELKO_MSGMERGE} ${PELKO_MSGMERGE_OPTIONS} --update --backup=none
            ${source_dir}/po/${language}.po ${pot}
    RESULT_VARIABLE failed)
  if(NOT failed)
    # What is left to translate, as msgfmt counts it.
    execute_process(COMMAND ${PELKO_MSGFMT} ${PELKO_MSGFMT_OPTIONS} -o /dev/null
                            ${source_dir}/po/${language}.po
                    RESULT_VARIABLE failed)
  endif()
  if(failed)
    file(REMOVE ${pot})
    message(FATAL_ERROR "po/${language}.po could not be brought up to date")
  endif()
endforeach()
file(REMOVE ${pot})
