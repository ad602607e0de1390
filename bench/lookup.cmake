# lookup: the list window loading, sorting and searching against a QStandardItemModel fed the
# same rows, and the code check on large tables against a lookup by primary key, in the same run.
add_executable(bench_lookup ${CMAKE_CURRENT_LIST_DIR}/lookup_lista.cpp)
target_link_libraries(bench_lookup PRIVATE lookup velmoradb bench_aplicacion)
add_executable(bench_lookup_codigo ${CMAKE_CURRENT_LIST_DIR}/lookup_codigo.cpp)
target_link_libraries(bench_lookup_codigo PRIVATE maintenance lookup velmoradb bench_aplicacion)
