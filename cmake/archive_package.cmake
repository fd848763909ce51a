# CPack's External generator runs this with the installed tree staged: make_archive.py packs it
# into the .tar.gz or .zip download, the same bytes on every run.
if(NOT CPACK_REVERSI_PYTHON)
  message(FATAL_ERROR "the archives are written with Python 3, which was not found")
endif()
set(archive ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.${CPACK_REVERSI_ARCHIVE})
execute_process(COMMAND ${CPACK_REVERSI_PYTHON} ${CPACK_REVERSI_ARCHIVE_SCRIPT}
                        ${CPACK_REVERSI_ARCHIVE} ${archive} ${CPACK_TEMPORARY_DIRECTORY}
                        $ENV{SOURCE_DATE_EPOCH} ${CPACK_REVERSI_ARCHIVE_TOP}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_archive.py failed: ${status}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${archive})
