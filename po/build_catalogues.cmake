# Run by the build (see catalogues.cmake): extracts the texts, merges each po/<language>.po
# with them in the build tree (the source stays as the translator left it), fails on any text
# without a finished translation, and writes catalogues.cpp with each catalogue's bytes.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -P build_catalogues.cmake
include(${CMAKE_CURRENT_LIST_DIR}/catalogues.cmake)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
pelko_extract_texts(${SOURCE_DIR} ${OUTPUT_DIR}/pelko.pot)

set(arrays "")
set(rows "")
foreach(language IN LISTS PELKO_TRANSLATIONS)
  set(merged ${OUTPUT_DIR}/${language}.po)
  execute_process(
    COMMAND ${PELKO_MSGMERGE} ${PELKO_MSGMERGE_OPTIONS} -o ${merged}
            ${SOURCE_DIR}/po/${language}.po ${OUTPUT_DIR}/pelko.pot
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msgmerge failed on po/${language}.po")
  endif()
  execute_process(
    COMMAND ${PELKO_MSGFMT} ${PELKO_MSGFMT_OPTIONS} -o ${OUTPUT_DIR}/${language}.mo ${merged}
    RESULT_VARIABLE failed
    ERROR_VARIABLE statistics)
  if(failed OR statistics MATCHES "fuzzy|untranslated")
    message(FATAL_ERROR "po/${language}.po is not finished: ${statistics}"
                        "Translate the texts marked fuzzy or left empty in ${merged} and copy "
                        "it to po/${language}.po.")
  endif()
  file(READ ${OUTPUT_DIR}/${language}.mo bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char k_${language}[] = {${bytes}};\n")
  string(APPEND rows "    {\"${language}\", k_${language}},\n")
endforeach()

file(WRITE ${OUTPUT_DIR}/catalogues.cpp.new
     "// Written by po/build_catalogues.cmake from po/*.po.\n"
     "#include \"core/language.h\"\n\nnamespace pelko {\nnamespace {\n\n${arrays}\n"
     "constexpr Language kList[] = {\n${rows}};\n\n}  // namespace\n\n"
     "extern const std::span<const Language> kTranslatedLanguages;\n"
     "const std::span<const Language> kTranslatedLanguages(kList);\n\n}  // namespace pelko\n")
file(COPY_FILE ${OUTPUT_DIR}/catalogues.cpp.new ${OUTPUT_DIR}/catalogues.cpp ONLY_IF_DIFFERENT)
