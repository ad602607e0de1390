# ado's ODBC engine reading from the private PostgreSQL server against a raw psqlODBC loop and
# libpq's PQexec on the same query, in the same run (needs VELMORA_PG_DSN: ./scripts/bench starts it).
find_package(ODBC REQUIRED)
find_package(PostgreSQL REQUIRED)
add_executable(bench_odbc ${CMAKE_CURRENT_SOURCE_DIR}/odbc_lectura.cpp)
target_link_libraries(bench_odbc PRIVATE ado benchmark::benchmark ODBC::ODBC PostgreSQL::PostgreSQL)
