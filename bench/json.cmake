# json: the reader against nlohmann::json and RapidJSON (numbers kept as text) on the same 10 MB
# texts, and the string builder's Append against std::u16string::append. Both libraries are
# benchmark-only; scripts/bench installs them.
find_package(nlohmann_json 3 REQUIRED)
find_package(RapidJSON REQUIRED)
add_executable(bench_json ${CMAKE_CURRENT_SOURCE_DIR}/json_lectura.cpp)
target_include_directories(bench_json PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(bench_json PRIVATE json benchmark::benchmark nlohmann_json::nlohmann_json)

# One read per reader in a fresh process: the first document's page faults, which repeated reads hide.
add_executable(bench_json_primera ${CMAKE_CURRENT_SOURCE_DIR}/json_primera.cpp)
target_include_directories(bench_json_primera PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(bench_json_primera PRIVATE json nlohmann_json::nlohmann_json)
