# Where a build's game finds its servers. The defaults are the local server that ./run starts.
set(VELMORA_SERVER_ADDRESS "http://127.0.0.1:8640" CACHE STRING "the game's own server")
set(VELMORA_CONTENT_SERVER_RUS "http://127.0.0.1:8640/content" CACHE STRING "the content server preferred in Russia")
set(VELMORA_CONTENT_SERVER_EU "http://127.0.0.1:8640/content" CACHE STRING "the other content server")
