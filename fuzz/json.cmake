# json: the lenient reader on any text, and the script evaluator with its boxes answered by a fixed script.
velmora_fuzz(json_decode LIBS json)
velmora_fuzz(json_script LIBS json)
