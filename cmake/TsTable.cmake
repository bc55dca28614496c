# qcg_ts_table(OUT SYMBOL TS...): the C++ table of the translations in the .ts files, made at build
# time by tools/ts_table.py, defining vcl::win32::SYMBOL (see src/vcl/win32/Translations.h).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(qcg_ts_table out symbol)
    set(generator ${PROJECT_SOURCE_DIR}/tools/ts_table.py)
    add_custom_command(OUTPUT ${out}
        COMMAND Python3::Interpreter ${generator} ${out} --symbol ${symbol} ${ARGN}
        DEPENDS ${generator} ${ARGN}
        COMMENT "Compiling in the translations of ${symbol}"
        VERBATIM)
endfunction()
