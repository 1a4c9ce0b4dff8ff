// Web Audio glue of the engine's browser audio service (engine/audio/WebAudio.cpp calls it through
// Module.webAudio). Our own code, linked into the web host with --pre-js.
//
// Files come from the page's file system and are decoded once each; a file that is missing or does
// not decode is logged once and stays silent. Browsers keep an AudioContext suspended until a user
// gesture: until the first touch, click or key, music is only remembered (and starts with that
// gesture), looping effects too; one-shot effects asked for before it stay silent.
Module.webAudio = (function() {
    'use strict';
    var context = null;
    var musicGain = null;
    var effectsGain = null;
    var unlocked = false;
    var decoded = {}; // path -> { state: 'loading'|'ready'|'failed', buffer, waiting: [fn] }
    var effects = {}; // id -> { path, loop, source, startedAt, offset, paused, pending }
    var music =
        {path : null, loop : false, state : 'stopped', source : null, startedAt : 0, offset : 0, token : 0};
    var volumes = {music : 1, effects : 1};

    function log(text) {
        if (Module.velmoraLog)
            Module.velmoraLog(text);
        else
            console.warn(text);
    }

    function ensureContext() {
        if (context) return context;
        var Ctor = window.AudioContext || window.webkitAudioContext;
        if (!Ctor) return null;
        context = new Ctor();
        musicGain = context.createGain();
        musicGain.gain.value = volumes.music;
        musicGain.connect(context.destination);
        effectsGain = context.createGain();
        effectsGain.gain.value = volumes.effects;
        effectsGain.connect(context.destination);
        return context;
    }

    function decode(path, entry) {
        var bytes = null;
        try {
            bytes = FS.readFile(path);
        } catch (e) {
            entry.state = 'failed';
            log('audio: cannot play "' + path + '": no such file');
            return;
        }
        var ctx = ensureContext();
        if (!ctx) {
            entry.state = 'failed';
            log('audio: this browser has no Web Audio; sounds are silent');
            return;
        }
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        ctx.decodeAudioData(copy).then(
            function(buffer) {
                entry.state = 'ready';
                entry.buffer = buffer;
                var waiting = entry.waiting;
                entry.waiting = [];
                entry.failing = [];
                waiting.forEach(function(fn) { fn(buffer); });
            },
            function(error) {
                entry.state = 'failed';
                entry.waiting = [];
                var failing = entry.failing;
                entry.failing = [];
                failing.forEach(function(fn) { fn(); });
                log('audio: cannot play "' + path +
                    '": ' + (error && error.message ? error.message : 'not decodable'));
            });
    }

    // Calls `then(buffer)` once `path` is decoded, or `fail()` when it cannot be.
    function withBuffer(path, then, fail) {
        var entry = decoded[path];
        if (!entry) {
            entry = decoded[path] = {state : 'loading', buffer : null, waiting : [], failing : []};
            decode(path, entry);
        }
        if (entry.state === 'ready') {
            if (then) then(entry.buffer);
        } else if (entry.state === 'loading') {
            if (then) entry.waiting.push(then);
            if (fail) entry.failing.push(fail);
        } else if (fail) {
            fail();
        }
    }

    function startSource(buffer, gain, loop, offset, onEnded) {
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(gain);
        source.onended = onEnded;
        source.start(0, loop ? offset % buffer.duration : Math.min(offset, buffer.duration));
        return source;
    }

    function stopSource(source) {
        if (!source) return;
        source.onended = null;
        try {
            source.stop();
        } catch (e) { /* never started */
        }
        source.disconnect();
    }

    function elapsed(startedAt) { return context ? context.currentTime - startedAt : 0; }

    // Music ---------------------------------------------------------------------------------------
    function startMusic() {
        if (!unlocked || music.state !== 'playing' || music.source || !music.path) return;
        var token = ++music.token;
        withBuffer(music.path, function(buffer) {
            if (token !== music.token || music.state !== 'playing' || music.source) return;
            music.startedAt = context.currentTime - music.offset;
            music.source = startSource(buffer, musicGain, music.loop, music.offset, function() {
                music.source = null;
                music.state = 'stopped';
                music.offset = 0;
            });
        });
    }

    function haltMusic(keepOffset) {
        if (music.source) {
            if (keepOffset) music.offset = elapsed(music.startedAt);
            stopSource(music.source);
            music.source = null;
        }
        ++music.token;
    }

    // Effects -------------------------------------------------------------------------------------
    function startEffect(id) {
        var e = effects[id];
        if (!e || e.paused || e.source || !unlocked) return;
        e.pending = true;
        withBuffer(e.path,
                   function(buffer) {
                       var now = effects[id];
                       if (now !== e || e.paused || e.source) return;
                       e.pending = false;
                       e.startedAt = context.currentTime - e.offset;
                       e.source = startSource(buffer, effectsGain, e.loop, e.offset,
                                              function() { delete effects[id]; });
                   },
                   function() {
                       if (effects[id] === e) delete effects[id];
                   });
    }

    function haltEffect(e, keepOffset) {
        if (e.source) {
            if (keepOffset) e.offset = elapsed(e.startedAt);
            stopSource(e.source);
            e.source = null;
        }
    }

    function unlock() {
        if (unlocked) return;
        var ctx = ensureContext();
        if (!ctx) return;
        unlocked = true;
        if (ctx.state !== 'running') ctx.resume();
        startMusic();
        Object.keys(effects).forEach(function(id) { startEffect(id); });
    }
    ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function(
        name) { window.addEventListener(name, unlock, {capture : true}); });

    var api = {
        musicPlay : function(path, loop) {
            haltMusic(false);
            music.path = path;
            music.loop = loop;
            music.offset = 0;
            music.state = 'playing';
            if (unlocked)
                startMusic();
            else
                withBuffer(path); // decode ahead, so the first touch starts it at once
        },
        musicStop : function() {
            haltMusic(false);
            music.state = 'stopped';
            music.offset = 0;
        },
        musicPause : function() {
            if (music.state !== 'playing') return;
            haltMusic(true);
            music.state = 'paused';
        },
        musicResume : function() {
            if (music.state !== 'paused') return;
            music.state = 'playing';
            startMusic();
        },
        musicPlaying : function() { return music.state === 'playing'; },
        musicVolume : function(v) {
            volumes.music = v;
            if (musicGain) musicGain.gain.value = v;
        },

        effectPlay : function(id, path, loop, channels) {
            if (!unlocked && !loop) {
                withBuffer(path);
                return; // the browser would not sound it; by the first touch it would be late
            }
            if (Object.keys(effects).length >= channels) {
                log('audio: no free channel for "' + path + '"');
                return;
            }
            effects[id] = {
                path : path,
                loop : loop,
                source : null,
                startedAt : 0,
                offset : 0,
                paused : false,
                pending : false
            };
            startEffect(id);
        },
        effectStop : function(id) {
            var e = effects[id];
            if (!e) return;
            haltEffect(e, false);
            delete effects[id];
        },
        effectStopAll : function() {
            Object.keys(effects).forEach(function(id) { haltEffect(effects[id], false); });
            effects = {};
        },
        effectPause : function(id) {
            var e = effects[id];
            if (!e || e.paused) return;
            haltEffect(e, true);
            e.paused = true;
        },
        effectResume : function(id) {
            var e = effects[id];
            if (!e || !e.paused) return;
            e.paused = false;
            startEffect(id);
        },
        effectPauseAll : function() { Object.keys(effects).forEach(function(id) { api.effectPause(id); }); },
        effectResumeAll :
            function() { Object.keys(effects).forEach(function(id) { api.effectResume(id); }); },
        effectPlaying : function(id) {
            var e = effects[id];
            return !!e && !e.paused && (!!e.source || e.pending || !unlocked);
        },
        effectsVolume : function(v) {
            volumes.effects = v;
            if (effectsGain) effectsGain.gain.value = v;
        },
        preload : function(path) { withBuffer(path); },
        reset : function() {
            api.effectStopAll();
            api.musicStop();
        },

        // For the page and its test: what is sounding now.
        state : function() {
            return {
                context : context ? context.state : 'none',
                unlocked : unlocked,
                music : {path : music.path, state : music.state, sounding : !!music.source},
                effects : Object.keys(effects).length,
                decoded :
                    Object.keys(decoded).filter(function(p) { return decoded[p].state === 'ready'; }).length,
                failed : Object.keys(decoded).filter(function(p) { return decoded[p].state === 'failed'; })
            };
        }
    };
    return api;
})();
