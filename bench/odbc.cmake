# ado's ODBC engine on the private PostgreSQL server (needs VELMORA_PG_DSN: ./scripts/bench starts
# it): reading against a raw psqlODBC loop and libpq's PQexec on the same query, and the code check
# against a raw primary-key lookup, each in the same run.
find_package(ODBC REQUIRED)
find_package(PostgreSQL REQUIRED)
add_executable(bench_odbc ${CMAKE_CURRENT_SOURCE_DIR}/odbc_lectura.cpp)
target_link_libraries(bench_odbc PRIVATE ado benchmark::benchmark ODBC::ODBC PostgreSQL::PostgreSQL)
add_executable(bench_odbc_existe ${CMAKE_CURRENT_SOURCE_DIR}/odbc_existe.cpp)
target_link_libraries(bench_odbc_existe PRIVATE velmoradb db benchmark::benchmark ODBC::ODBC)
