# velmora-db copiar on the private PostgreSQL server (needs VELMORA_PG_DSN and VELMORA_PG_PUERTO:
# ./scripts/bench starts it): 1,000,000 rows of a local table with an integer key and a 50-letter
# text copied to the server, against psql's \copy of the same rows from a file, in the same run.
add_executable(bench_copiar ${CMAKE_CURRENT_SOURCE_DIR}/copiar.cpp)
target_link_libraries(bench_copiar PRIVATE velmoradb benchmark::benchmark)
